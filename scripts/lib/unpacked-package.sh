# A Debian package's files without installing it, for a script to source: what the script needs
# of a package (a file to read, fonts for one program) reaches that alone, and the machine's
# other programs never see it.
#
#   source scripts/lib/unpacked-package.sh
#   unpacked_package PACKAGE FOLDER   the files of Debian's PACKAGE (the version apt would
#                                     install) under FOLDER (FOLDER/usr/...), downloaded and
#                                     unpacked once: a FOLDER that holds them already is kept

unpacked_package() {
    local package=$1 folder=$2 download
    [[ -f $folder/.unpacked ]] && return
    download=$(mktemp -d)
    chmod 755 "$download"  # apt's download user writes there
    (cd "$download" && apt-get download -qq "$package" 2>/dev/null)
    rm -rf "$folder"
    mkdir -p "$folder"
    dpkg -x "$download/$package"_*.deb "$folder"
    rm -rf "$download"
    touch "$folder/.unpacked"
}
