#!/usr/bin/env bash
# Runs a command under one of the desktop locales the program is tested in:
#   none          no locale at all: LANG, LANGUAGE and every LC_ variable cleared, as on a fresh
#                 Debian root
#   de_DE.UTF-8   German, which writes a decimal comma
#   zh_CN.UTF-8   Simplified Chinese, the students' own
# The named locales are generated with localedef into FOLDER, and the command finds them there
# through LOCPATH: nothing system-wide changes. Where a locale cannot be generated (no locale
# sources installed) the run is skipped with status 77.
# Usage: run_in_locale.sh LOCALE FOLDER COMMAND [ARGS...]
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 LOCALE FOLDER COMMAND [ARGS...]" >&2
  exit 2
fi
locale_name="$1"
folder="$2"
shift 2

for variable in LANG LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY \
                LC_MESSAGES LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT \
                LC_IDENTIFICATION LOCPATH; do
  unset "$variable"
done

if [ "$locale_name" = none ]; then
  exec "$@"
fi

# de_DE.UTF-8: the sources are de_DE and the charmap UTF-8.
source_name="${locale_name%%.*}"
charmap="${locale_name#*.}"
if ! command -v localedef >/dev/null 2>&1 || [ ! -e "/usr/share/i18n/locales/$source_name" ]; then
  echo "SKIP: localedef or the locale sources of $locale_name are not installed (package locales)"
  exit 77
fi

mkdir -p "$folder"
# Tests run side by side: one of them generates, the others wait for it.
exec 9>"$folder/.lock"
flock 9
if [ ! -e "$folder/$locale_name/LC_CTYPE" ]; then
  rm -rf "$folder/$locale_name.new"
  # Warnings about the sources end localedef with status 1 although it wrote the locale.
  localedef -c -i "$source_name" -f "$charmap" "$folder/$locale_name.new" >"$folder/$locale_name.log" 2>&1 || true
  if [ ! -e "$folder/$locale_name.new/LC_CTYPE" ]; then
    echo "SKIP: localedef could not generate $locale_name:"
    cat "$folder/$locale_name.log"
    exit 77
  fi
  mv "$folder/$locale_name.new" "$folder/$locale_name"
fi
flock -u 9
exec 9>&-

export LOCPATH="$folder"
export LANG="$locale_name"
exec "$@"
