#include "platform/texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/posix/process/message_languages.h"
#include "platform/posix/process/program_folder.h"
#include "platform/qt/catalogues.h"

namespace platform {

namespace {

// Made without the application object, so that the command line's replies
// are translated too; installed into it once it exists.
std::unique_ptr<QTranslator> programCatalogue;
std::unique_ptr<QTranslator> toolkitCatalogue;

// The catalogue file itself: QTranslator::load would otherwise also take
// "crumbsweep.qm" or a shorter name for a language it has no file of.
std::unique_ptr<QTranslator> LoadCatalogue(const QString& folder, const QString& prefix,
                                           const std::string& language) {
    const QString file = folder + "/" + prefix + QString::fromStdString(language) + ".qm";
    auto catalogue = std::make_unique<QTranslator>();
    if (!QFileInfo(file).isFile() || !catalogue->load(file)) {
        return nullptr;
    }
    return catalogue;
}

std::string_view BaseLanguage(std::string_view language) {
    return language.substr(0, language.find_first_of("_@"));
}

// For the first of languages that the program has a catalogue of, that
// catalogue and the toolkit's for the same language (the best variant of it
// among the languages that follow).
bool LoadCatalogues(const std::vector<std::string>& languages, const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    const QString programFolder = QString::fromStdString(folder);
    const QString toolkitFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (auto chosen = languages.begin(); chosen != languages.end(); ++chosen) {
        auto catalogue = LoadCatalogue(programFolder, "crumbsweep_", *chosen);
        if (!catalogue) {
            continue;
        }
        std::unique_ptr<QTranslator> toolkit;
        for (auto variant = chosen; !toolkit && variant != languages.end() &&
                                    BaseLanguage(*variant) == BaseLanguage(*chosen);
             ++variant) {
            toolkit = LoadCatalogue(toolkitFolder, "qtbase_", *variant);
        }
        programCatalogue = std::move(catalogue);
        toolkitCatalogue = std::move(toolkit);
        qt::InstallCatalogues();
        return true;
    }
    return false;
}

}  // namespace

std::string Translated(const char* context, const char* text) {
    // Once the application exists the catalogues are installed in it, and the
    // toolkit's own lookup is the one every Qt program makes.
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::translate(context, text).toStdString();
    }
    if (programCatalogue) {
        const QString translated = programCatalogue->translate(context, text);
        if (!translated.isEmpty()) {
            return translated.toStdString();
        }
    }
    return text;
}

void UseUsersLanguage() {
    UseUsersLanguage(posix::CatalogueFolder());
}

void UseUsersLanguage(const std::string& catalogueFolder) {
    LoadCatalogues(posix::MessageLanguages(posix::ProcessLocaleEnvironment()), catalogueFolder);
}

bool UseLanguage(const std::string& language, const std::string& catalogueFolder) {
    return LoadCatalogues(posix::MessageLanguages({"", "", "", language}), catalogueFolder);
}

namespace qt {

void InstallCatalogues() {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    for (QTranslator* catalogue : {programCatalogue.get(), toolkitCatalogue.get()}) {
        if (catalogue != nullptr) {
            QCoreApplication::installTranslator(catalogue);
        }
    }
}

}  // namespace qt

}  // namespace platform
