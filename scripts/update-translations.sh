#!/usr/bin/env bash
# Refreshes the catalogues' sources, translations/crumbsweep_<lang>.ts, from the
# texts marked with CS_TEXT in src/: a new text comes in unfinished, one no
# longer in the code goes. Translate the unfinished ones with Qt Linguist or
# any editor, then build (lrelease compiles them into the .qm the program loads).
#
#   bash scripts/update-translations.sh            every catalogue
#   bash scripts/update-translations.sh fr         also starts crumbsweep_fr.ts
#   bash scripts/update-translations.sh --keep-vanished FILE.ts...
#       refreshes the files given, keeping the entries of texts the code no
#       longer has (marked vanished); the catalogue test looks at those.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate)

obsolete=(-no-obsolete)
files=()
if [ "${1:-}" = "--keep-vanished" ]; then
    shift
    obsolete=()
    files=("$@")
else
    shopt -s nullglob
    files=(translations/crumbsweep_*.ts)
    for language in "$@"; do
        [ -f "translations/crumbsweep_$language.ts" ] || files+=("translations/crumbsweep_$language.ts")
    done
fi

for file in "${files[@]}"; do
    # A new catalogue takes its language from its name; an old one keeps its own.
    language=()
    if [ ! -f "$file" ]; then
        name=$(basename "$file" .ts)
        language=(-target-language "${name#crumbsweep_}")
    fi
    # Without line numbers, a change of the code alone leaves the catalogue as it is.
    "$lupdate" -silent -locations none "${obsolete[@]}" "${language[@]}" \
        -tr-function-alias QT_TRANSLATE_NOOP+=CS_TEXT src -ts "$file"
done
