#include "store/prefs_file.h"

#include <cstddef>
#include <optional>

#include "app/globals.h"
#include "app/number_reading.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

const std::string kPeriodLabel = "Scheduled cut period = ";
const std::string kAutoCutLabel = "Auto-cut on startup = ";

// The program writes under a hundred characters; a file far beyond that is
// not a preferences file, and reading it whole (scrambled, with a yield per
// character) would hold up the start.
constexpr std::size_t kMostCharactersRead = 64 * 1024;

// Lines of the file while the characters read, line ends included, stay
// within kMostCharactersRead; beyond that a failure.
class BoundedLines {
  public:
    explicit BoundedLines(const std::string& path) : reader_(path) {}

    bool AtEnd() { return reader_.AtEnd(); }
    std::string ReadLine() {
        if (left_ == 0) {
            throw platform::Failure("the preferences file is too long");
        }
        std::string line = reader_.ReadLine(left_ - 1);
        left_ -= line.size() + 1;
        return line;
    }
    void Close() { reader_.Close(); }

  private:
    platform::TextFileReader reader_;
    std::size_t left_ = kMostCharactersRead;
};

// The text after the first "=", or the whole line when it holds none.
std::string ValueOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? line : line.substr(equals + 1);
}

std::int16_t PeriodOf(const std::string& line) {
    const std::optional<short> period = RoundToInt16(ReadNumber(ValueOf(line)));
    if (!period) {
        throw platform::Failure("the stored period lies outside the range of whole minutes");
    }
    return *period;
}

bool AutoCutOf(const std::string& line) {
    return ReadNumber(ValueOf(line)) != 0;
}

}  // namespace

void ReadPrefsFile(const std::string& path, std::int16_t& cutPeriod, bool& autoCut) {
    BoundedLines lines(path);
    while (!lines.AtEnd()) {
        cutPeriod = PeriodOf(Globals::DecodeLine(lines.ReadLine()));
        autoCut = AutoCutOf(Globals::DecodeLine(lines.ReadLine()));
    }
    lines.Close();
}

void WritePrefsFile(const std::string& path, std::int16_t cutPeriod, bool autoCut) {
    const std::string periodLine = kPeriodLabel + std::to_string(cutPeriod);
    const std::string autoCutLine = kAutoCutLabel + (autoCut ? "-1" : "0");
    platform::TextFileWriter writer(path);
    writer.WriteLine(Globals::EncodeLine(periodLine));
    writer.WriteLine(Globals::EncodeLine(autoCutLine));
    writer.Close();
}
