#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# checkCatalogue.sh LUPDATE CATALOGUE.ts OPTION INCLUDE-DIR SOURCE...
# (OPTION: -pluralonly for a catalogue of plural forms only, - for none)
# Brings a copy of the catalogue up to date with the sources and fails, naming them, on
# texts that are new or unfinished (not translated), vanished or obsolete (gone from the
# sources), and on lupdate's warnings (a tr() it cannot place in a context).
set -eu
lupdate=$1 ts=$2 option=$3 include=$4
shift 4
[ "$option" = - ] && option=
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/catalogue.ts"
"$lupdate" -I "$include" -locations none -no-ui-lines $option "$@" -ts "$work/catalogue.ts" > "$work/report" 2>&1 || {
  cat "$work/report"; exit 1; }
status=0
if grep -v -e '^Scanning directory' -e '^Updating ' -e '^Stripping non plural forms' -e '^    Found ' "$work/report" | grep . ; then
  echo "lupdate warned about the sources (above)"
  status=1
fi
python3 - "$work/catalogue.ts" <<'PY' || status=1
import sys, xml.etree.ElementTree as ET
bad = []
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    for m in context.iter('message'):
        kind = m.find('translation').get('type')
        if kind in ('unfinished', 'vanished', 'obsolete'):
            bad.append('%s in %s: %r' % (kind, context.findtext('name'), m.findtext('source')))
for line in bad:
    print(line)
if bad:
    print('%d text(s) to settle: run `cmake --build BUILD --target trelisso_lupdate` and translate them' % len(bad))
    sys.exit(1)
PY
exit $status
