#pragma once
// What the program says when started with options, before any window.

#include <string>

#include "platform/command_line.h"

// Prints what --help or --version asks for; returns the exit status (0).
int PrintHelp();
int PrintVersion();

// An option the program does not understand: one line on stderr; returns 2.
int ReportUsageError(const std::string& reason);

enum class DataFolder { Entered, Missing, Unusable };

// Enters the data folder the options chose, if any: made when missing for the
// window, left missing (DataFolder::Missing: nothing is known there) for
// --list and --cut, which change nothing. When it cannot be made or entered,
// says so on stderr and, for the window when a display is available, in a
// box titled "Crumbsweep" (DataFolder::Unusable: the program then ends with
// status 1).
DataFolder EnterChosenDataFolder(const platform::CommandLine& commandLine);
