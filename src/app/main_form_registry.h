#pragma once

class CookieMainForm;

// Records the one main window so that Globals::MainForm() can reach it.
void RegisterMainForm(CookieMainForm* form);
