# Every text the code marks has a finished entry in each catalogue of
# translations/, and no catalogue keeps a text the code no longer has.
#   bash catalogues_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir"/translations/crumbsweep_*.ts "$work"/
bash "$source_dir/scripts/update-translations.sh" --keep-vanished "$work"/crumbsweep_*.ts
python3 "$(dirname "$0")/check_catalogues.py" "$source_dir" "$work"/crumbsweep_*.ts
