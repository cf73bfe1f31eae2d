# The locales a check runs in, from tests/CheckedLocales.txt (the one list of them), for a script
# to source:
#
#   source scripts/lib/checked-locales.sh
#   checked_locales width    the names of the locales that take the check "width", one a line
checked_locales() {
    local list
    list="$(dirname "${BASH_SOURCE[0]}")/../../tests/CheckedLocales.txt"
    awk -v check="$1" '{ sub(/#.*/, "") } NF { for (i = 2; i <= NF; i++) if ($i == check) print $1 }' \
        "$list"
}
