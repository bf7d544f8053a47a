#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install build --prefix ~/.local`
# does, and checks what a desktop needs of it: both programs, a desktop entry that
# desktop-file-validate passes without a word (it exits 0 even on errors, so its output is
# what counts), the icon it names, AppStream metadata that appstreamcli accepts, and a man page
# of kestrix-cli that man renders without a warning and that names every subcommand.
#
#   install_validates.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
id=io.github.kestrix.Kestrix

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for program in kestrix kestrix-cli; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program not installed"
done

desktop="$prefix/share/applications/$id.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qx "Exec=kestrix" "$desktop" || fail "the desktop entry starts another program"
icon="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
[ -f "$icon" ] || fail "no icon $icon"
grep -q '<svg' "$icon" || fail "the icon is no SVG"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" > /dev/null || fail "appstreamcli rejects the metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo launches another desktop entry"

page="$prefix/share/man/man1/kestrix-cli.1"
[ -f "$page" ] || fail "no man page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null) || fail "man cannot render the page"
[ -z "$warnings" ] || fail "man warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2> /dev/null | col -b)
subcommands=$("$prefix/bin/kestrix-cli" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }')
[ -n "$subcommands" ] || fail "kestrix-cli names no subcommand"
for command in $subcommands; do
    grep -q "Usage: kestrix-cli $command " <<< "$rendered" || fail "the man page lacks $command"
done
grep -q -- "--zero-fill N" <<< "$rendered" || fail "the man page lacks the options"
echo "installed and valid: $prefix"
