#!/bin/sh
# Writes the man page of kestrix-cli from the program's own help, so that it names every
# subcommand and option the program has: make_manpage.sh KESTRIX_CLI VERSION OUTPUT
set -eu
cli=$1 version=$2 out=$3

# Help text as roff lines shown as they are: backslashes escaped, a line that would read as a
# request (starting with '.' or "'") guarded.
verbatim() {
    printf '.nf\n'
    sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
    printf '.fi\n'
}

subcommands=$("$cli" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }')

{
    cat <<ROFF
.TH KESTRIX-CLI 1 "" "Kestrix $version" "User Commands"
.SH NAME
kestrix-cli \\- find files by criteria and handle them in batches, from the shell
.SH SYNOPSIS
.B kestrix-cli
.RB [ \\-v ]
.I SUBCOMMAND
.RI [ OPTIONS ]
.RI [ ARGUMENTS ...]
.SH DESCRIPTION
.B kestrix-cli
runs the scans and batch commands of the Kestrix window without it: a scan lists the
entries that match the criteria, one item line each, and the batch subcommands rename,
copy, move, delete to the trash, purge, change, empty, checksum, split and join the files
they are given. File names are taken and written as the exact bytes they are.
.PP
.B kestrix-cli
.I SUBCOMMAND
.B \\-\\-help
prints the help of one subcommand, as below.
.SH OPTIONS
ROFF
    "$cli" --help | verbatim
    printf '.SH SUBCOMMANDS\n'
    for command in $subcommands; do
        printf '.SS %s\n' "$command"
        "$cli" "$command" --help | verbatim
    done
    cat <<ROFF
.SH EXIT STATUS
.TP
.B 0
everything was done
.TP
.B 1
some item failed (the others were done)
.TP
.B 2
bad arguments; nothing was done
.SH SEE ALSO
.BR kestrix (1)
is the window program; its help opens from its Help menu.
ROFF
} > "$out"
