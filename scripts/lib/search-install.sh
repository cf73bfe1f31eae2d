# The desktop search as installed, for a check of it to source: the prefix it is installed in,
# either given (the package's /usr) or the build tree's program and service, built and installed
# into a folder of the build tree, and its files there checked.
#
#   source scripts/lib/search-install.sh
#   search_install STAGE [PREFIX]   sets $build (build/, or $KESTROVA_BUILD_DIR), $prefix and
#                                   $app_id; with no PREFIX, builds the window and the search
#                                   service in $build and installs them into $build/STAGE;
#                                   exits with 1 when a file of the search is not installed

search_install() {
    local stage=$1 file
    build=${KESTROVA_BUILD_DIR:-build}
    if (($# > 1)); then
        prefix=$(realpath "$2")
    else
        cmake --preset linux -B "$build" >/dev/null
        cmake --build "$build" --parallel 2 --target kestrova kestrova-search-provider >/dev/null
        prefix=$PWD/$build/$stage
        rm -rf "$prefix"
        cmake --install "$build" --prefix "$prefix" >/dev/null
    fi
    app_id=$(sed -n 's/^set(KESTROVA_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
    for file in "$prefix/share/dbus-1/services/$app_id.SearchProvider.service" \
        "$prefix/share/gnome-shell/search-providers/$app_id.search-provider.ini" \
        "$prefix/share/krunner/dbusplugins/$app_id.desktop" \
        "$prefix/share/applications/$app_id.desktop" "$prefix/bin/kestrova"; do
        [[ -f $file ]] || { echo "FAIL  $file is not installed"; exit 1; }
    done
}
