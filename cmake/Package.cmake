# The Debian package, built by `cpack -G DEB` (scripts/package.sh) from what
# `cmake --install` puts in place. Its library dependencies are computed by
# dpkg-shlibdeps (Debian dpkg-dev), not written here.
set(CPACK_PACKAGE_NAME crumbsweep)
set(CPACK_PACKAGE_VENDOR "Dunmoral Software")
set(CPACK_PACKAGE_CONTACT "Dunmoral Software <crumbsweep@dunmoral.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find and delete the cookie files browsers leave behind")
# The extended description, in lines that fit the width Debian asks for.
set(CPACK_PACKAGE_DESCRIPTION "Crumbsweep finds the files in which web browsers and command-line HTTP
tools keep cookies (the cookie databases of Firefox, Chromium and its kin,
cookie jars named Cookies.txt, and EMCOOK*.DAT record files) on the drives
you pick, shows which sites left notes there, and deletes them: when you ask,
at start-up, and every chosen number of minutes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On GNOME and other GTK desktops the windows take the desktop's look only
# with this theme plugin (the Qt libraries do not ask for it). The toolkit's
# own texts (the buttons of its boxes) come in the user's language from Qt's
# catalogues.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://dunmoral.example/crumbsweep")
set(CPACK_GENERATOR DEB)
include(CPack)
