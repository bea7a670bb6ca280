// Options in the usual form of this system: long names after "--", a value
// as the next argument or after "=", "-h" for "--help", and a lone "--"
// ending the options.
#include "platform/command_line.h"

#include <string_view>

#include "platform/platform_texts.h"

namespace platform {

namespace {

// Both views borrow the text handed to Split, so an Argument must not outlive it. An engaged but
// empty value, as from "--list=", differs from no value at all.
struct Argument {
    std::string_view name;                  // "--data-folder"
    std::optional<std::string_view> value;  // what followed "=", if anything
};

// Cuts at the first "=" alone, so "--data-folder=/a=b" gives the name "--data-folder" and the
// value "/a=b". Text without the leading "--" stays whole: "-h=1" becomes a name that Take refuses
// as an unknown option.
Argument Split(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string_view::npos) {
        return {argument.substr(0, equals), argument.substr(equals + 1)};
    }
    return {argument, std::nullopt};
}

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    CommandLine Parse() {
        while (next_ < arguments_.size()) {
            // next_ moves on before Take runs, so that ValueOf finds the argument after the option
            // there and can consume it.
            const std::string& argument = arguments_[next_++];
            if (argument == "--") {
                RefuseOperands();
                break;
            }
            // The literal lives as long as the program, so a view of it kept in commandOption_
            // stays valid just as one into arguments_ does.
            Take(Split(argument == "-h" ? std::string_view("--help") : std::string_view(argument)));
        }
        // Checked after the loop, when all options are known, so "--autostart --list" and "--list
        // --autostart" are refused alike. Help and Version may stand beside autostart.
        const bool withoutWindow =
            result_.command == Command::List || result_.command == Command::Cut;
        if (result_.autostart && withoutWindow) {
            throw UsageError(Shown(platform_texts::kAutostartWithCommand, {commandOption_}));
        }
        return result_;
    }

  private:
    void Take(const Argument& argument) {
        if (argument.name == "--data-folder") {
            // This must come before the store: ChooseFolder looks at the fields already set, and
            // would otherwise refuse the first folder.
            ChooseFolder(argument.name);
            result_.dataFolder = ValueOf(argument);
        } else if (argument.name == "--desktop") {
            NoValue(argument);
            ChooseFolder(argument.name);
            result_.desktopFolder = true;
        } else if (argument.name == "--list") {
            NoValue(argument);
            ChooseCommand(argument.name, Command::List);
        } else if (argument.name == "--cut") {
            NoValue(argument);
            ChooseCommand(argument.name, Command::Cut);
        } else if (argument.name == "--autostart") {
            NoValue(argument);
            if (result_.autostart) {
                throw UsageError(Shown(platform_texts::kAutostartTwice));
            }
            result_.autostart = true;
        } else if (argument.name == "--help") {
            NoValue(argument);
            ChooseCommand(argument.name, Command::Help);
        } else if (argument.name == "--version") {
            NoValue(argument);
            ChooseCommand(argument.name, Command::Version);
        } else if (argument.name.starts_with("-")) {
            throw UsageError(Shown(platform_texts::kUnknownOption, {argument.name}));
        } else {
            throw UsageError(Shown(platform_texts::kUnexpectedArgument, {argument.name}));
        }
    }

    // The program takes no operands: whatever follows "--" is one too many.
    void RefuseOperands() const {
        if (next_ < arguments_.size()) {
            throw UsageError(Shown(platform_texts::kUnexpectedArgument, {arguments_[next_]}));
        }
    }

    // The folder's value: after "=", or the next argument unless that is an
    // option (a folder named like one is written "./--name" or "--data-folder=--name").
    std::string ValueOf(const Argument& argument) {
        std::string_view value;
        if (argument.value) {
            value = *argument.value;
        } else if (next_ < arguments_.size() && !arguments_[next_].starts_with("--")) {
            value = arguments_[next_++];
        }
        // A missing next argument, an empty one and "--data-folder=" all arrive here as an empty
        // value.
        if (value.empty()) {
            throw UsageError(Shown(platform_texts::kFolderMissing, {argument.name}));
        }
        return std::string(value);
    }

    static void NoValue(const Argument& argument) {
        if (argument.value) {
            throw UsageError(Shown(platform_texts::kValueRefused, {argument.name}));
        }
    }

    void ChooseFolder(std::string_view option) {
        if (result_.dataFolder || result_.desktopFolder) {
            throw UsageError(Shown(platform_texts::kFolderChosenTwice, {option}));
        }
    }

    // Window counts as no command chosen yet. The same command may be repeated, but "--list --cut"
    // throws, naming "--cut" and then "--list" from commandOption_.
    void ChooseCommand(std::string_view option, Command command) {
        if (result_.command != Command::Window && result_.command != command) {
            throw UsageError(Shown(platform_texts::kCommandsCombined, {option, commandOption_}));
        }
        result_.command = command;
        commandOption_ = option;
    }

    // Held by reference: the caller's vector must stay unchanged while the parser runs, because
    // views into its strings are kept.
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
    CommandLine result_;
    std::string_view commandOption_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).Parse();
}

// Starts at 1 to leave out the program's own name; an argc of 0 or 1 gives an empty list.
std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

}  // namespace platform
