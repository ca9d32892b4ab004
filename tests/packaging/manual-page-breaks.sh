#!/usr/bin/env bash
# The manual page as man shows it at every width from 60 to 140 columns: no word is hyphenated
# (man would do it by English rules, in German text), no line overflows, and no name is broken,
# not even at a hyphen of its own. Names are the words the page sets in bold or italics, and
# words with a character other than letters and hyphens (paths, settings, addresses).
# Usage: manual-page-breaks.sh PAGE
set -euo pipefail
page=$1
export LC_ALL=C.UTF-8

# The page in one line a paragraph, its formatting kept: the words it sets apart.
names=$(MANWIDTH=1000 MAN_KEEP_FORMATTING=1 man -l "$page" 2>/dev/null | perl -CSD -ne '
    for (split /\s+/) {
        next unless /\x08/;
        s/.\x08//g;
        s/^[(„"]+|[.,;:)“"]+$//g;
        print "$_\n" if length;
    }' | sort -u)
[ -n "$names" ] || { echo "the page sets no word apart"; exit 1; }

faults=0
for width in $(seq 60 140); do
    errors=$(MANWIDTH=$width man -l "$page" 2>&1 >/dev/null) || true
    if [ -n "$errors" ]; then
        echo "width $width: $errors"
        faults=$((faults + 1))
    fi
    found=$(MANWIDTH=$width man -l "$page" 2>/dev/null | NAMES="$names" perl -CSD -e '
        my %name = map { $_ => 1 } split /\n/, $ENV{NAMES};
        my @lines = <STDIN>;
        for my $i (0 .. $#lines - 1) {
            my ($last) = $lines[$i] =~ /(\S+)\s*$/ or next;
            my ($first) = $lines[$i + 1] =~ /^\s*(\S+)/ or next;
            if ($last =~ /\x{2010}$/) {
                print "hyphenated: $last$first\n";
                next;
            }
            next unless $last =~ /-$/;
            (my $word = "$last$first") =~ s/^[(„"]+|[.,;:)“"]+$//g;
            print "name broken: $last $first\n" if $name{$word} || $word =~ /[^\p{L}-]/;
        }')
    if [ -n "$found" ]; then
        echo "width $width:"
        echo "$found"
        faults=$((faults + 1))
    fi
done
echo "$faults widths with faults"
[ "$faults" -eq 0 ]
