// TEMPORARY: the drive table until the POSIX half of the platform lands.
#include "platform/drives.h"

namespace platform {

namespace {
DriveTable& Table() {
    static DriveTable table;
    return table;
}
}  // namespace

DriveTable::DriveTable(std::vector<DriveEntry> entries) : entries_(std::move(entries)) {}
const DriveEntry* DriveTable::Find(char letter) const {
    for (const DriveEntry& e : entries_) {
        if (e.letter == letter)
            return &e;
    }
    return nullptr;
}
const DriveTable& Drives() {
    return Table();
}
void SetDrives(DriveTable table) {
    Table() = std::move(table);
}
std::string Designation(const DriveEntry& drive) {
    return std::string(1, drive.letter) + ": [" + drive.nativeRoot + "]";
}

}  // namespace platform
