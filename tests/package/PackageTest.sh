#!/usr/bin/env bash
# The Debian package as a centre installs it.
#   PackageTest.sh build WORK TREE VERSION   makes the package of TREE into WORK
#   PackageTest.sh contents WORK TREE        lintian, then the extracted package's layout,
#                                            RUNPATHs, conffile and dependencies
#   PackageTest.sh readonly-run WORK         whole runs of both sample exams through the
#                                            extracted tree, which the running user cannot write,
#                                            and the desktop program's first page, styled
set -euo pipefail
source_dir=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
mode=$1
work=$2

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
}
is_elf() { [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' ')" = 7f454c46 ]; }
the_deb() {
  local debs=("$work"/varnix_*.deb)
  [ -f "${debs[0]}" ] || { echo "no package in $work"; exit 1; }
  echo "${debs[0]}"
}

build() {
  local tree=$1 version=$2
  rm -rf "$work"
  mkdir -p "$work"
  local deb
  deb=$("$source_dir/package/make-deb" "$tree" "$version" "$work")
  local arch
  arch=$(dpkg-architecture -qDEB_HOST_ARCH)
  case "$(basename "$deb")" in
    "varnix_${version}-"*"_$arch.deb") ;;
    *) echo "FAIL: the package is named $(basename "$deb"), not after version $version and $arch"; exit 1 ;;
  esac
}

contents() {
  local tree=$1 deb root lib
  deb=$(the_deb)
  root="$work/root"
  lib="$root/usr/lib/varnix"
  rm -rf "$root"
  dpkg-deb -x "$deb" "$root"

  local report
  report=$(lintian "$deb" 2>&1) || true
  if grep -q "^E: " <<<"$report"; then fail "lintian reports errors:"$'\n'"$report"; fi

  # Everything of the tree but its working folders, what a run leaves there and the desktop
  # entry and icon (which have places of their own), and nothing else.
  local expected actual
  expected=$(cd "$tree" && find . -mindepth 1 \( -path ./Images -o -path ./Rez -o -name screenshot.png \
               -o -name Help.vxs -o -name LastUser.ini -o -name varnix.desktop -o -name varnix.svg \) -prune \
               -o -print | LC_ALL=C sort)
  actual=$(cd "$lib" && find . -mindepth 1 | LC_ALL=C sort)
  if [ "$expected" != "$actual" ]; then
    fail "/usr/lib/varnix is not the program tree:"$'\n'"$(diff <(echo "$expected") <(echo "$actual") || true)"
  fi
  if dpkg-deb -c "$deb" | grep -v " root/root " | grep -q .; then fail "files not owned by root"; fi
  if [ -n "$(find "$root" -perm /022 ! -type l)" ]; then fail "files writable by others: $(find "$root" -perm /022 ! -type l)"; fi

  # Each executable is linked from /usr/bin, relatively, so that the link works in any root.
  local file name programs=0
  while IFS= read -r -d '' file; do
    is_elf "$file" || continue
    case "$file" in *.so) continue ;; esac
    programs=$((programs + 1))
    name=$(basename "$file")
    [ -x "$file" ] || fail "$name is not executable"
    [ "$(readlink "$root/usr/bin/$name")" = "../lib/varnix/$name" ] || fail "/usr/bin/$name does not link ../lib/varnix/$name"
  done < <(find "$lib" -type f -print0)
  [ "$programs" -ge 7 ] || fail "only $programs executables in /usr/lib/varnix"
  for name in "$root"/usr/bin/*; do
    [ -x "$(realpath "$name" 2>/dev/null)" ] || fail "$name leads to no executable"
  done

  # No library search path outside the program tree.
  local paths
  while IFS= read -r -d '' file; do
    is_elf "$file" || continue
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
    [ -z "$paths" ] || [ "$paths" = '$ORIGIN' ] || fail "${file#"$root"} searches $paths"
  done < <(find "$root" -type f -print0)

  local entry="$root/usr/share/applications/varnix.desktop"
  grep -qx "Exec=/usr/bin/varnix" "$entry" || fail "the desktop entry does not start /usr/bin/varnix"
  grep -qx "Icon=varnix" "$entry" || fail "the desktop entry does not name the icon varnix"
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/varnix.svg" ] || fail "no icon"

  # The site settings: the two site keys, commented out, each in its section.
  local site="$root/etc/varnix/Varnix.ini"
  [ "$(dpkg-deb -I "$deb" conffiles)" = /etc/varnix/Varnix.ini ] || fail "the site settings are not the conffile"
  if grep -v '^;' "$site" | grep -q '='; then fail "the site settings set a key"; fi
  awk '/^\[Mail\]/ { s = "mail" } /^\[Paths\]/ { s = "paths" }
       s == "mail" && /^;Recipient=/ { m = 1 } s == "paths" && /^;Results=/ { p = 1 }
       END { exit !(m && p) }' "$site" || fail "the site settings lack [Mail] ;Recipient= or [Paths] ;Results="
  if grep -q '^\[Crypt\]' "$site"; then fail "the site settings hold cipher keys"; fi

  local doc="$root/usr/share/doc/varnix"
  [ -f "$doc/copyright" ] || fail "no copyright"
  gzip -t "$doc/changelog.Debian.gz" || fail "no changelog.Debian.gz"
  gzip -t "$doc/exam-language.md.gz" || fail "no authors' guide"
  for name in Varnix.chm VarnixHelp.chm Help/Varnix/index.html Help/VarnixHelp/index.html; do
    [ -f "$doc/$name" ] || fail "the documentation lacks $name"
  done

  # Every shared library the package's files need and do not bring is a dependency.
  local depends soname found package
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
  for package in xdg-utils fonts-liberation fonts-urw-base35; do
    grep -qx "$package" <<<"$depends" || fail "Depends lacks $package"
  done
  while IFS= read -r soname; do
    [ -e "$lib/$soname" ] && continue
    found=$(ldconfig -p | awk -v name="$soname" '$1 == name && !seen { print $NF; seen = 1 }')
    package=$(dpkg -S "$found" 2>/dev/null || dpkg -S "/usr$found" 2>/dev/null || dpkg -S "${found#/usr}" 2>/dev/null || true)
    package=${package%%:*}
    if [ -z "$package" ]; then fail "no package holds $soname"; continue; fi
    grep -qx "$package" <<<"$depends" || fail "Depends lacks $package for $soname"
  done < <(find "$root" -type f -exec sh -c 'for f; do readelf -d "$f" 2>/dev/null; done' sh {} + |
           sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
  finish
}

# Passes only once the program writes nothing into its own tree: results under
# $XDG_DATA_HOME/varnix/Rez/, images in a folder of the run's own.
readonly_run() {
  local deb base root user
  deb=$(the_deb)
  base=$(mktemp -d /tmp/varnix-package.XXXXXX)
  # shellcheck disable=SC2064
  trap "chmod -R u+w '$base'; rm -rf '$base'" EXIT
  chmod 0755 "$base"
  root="$base/root"
  user="$base/user"
  dpkg-deb -x "$deb" "$root"
  mkdir -p "$user/data" "$user/config" "$user/cache" "$user/runtime"
  chmod 0700 "$user/runtime"
  local as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$user"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    chmod -R a-w "$root"
  fi
  listing() { (cd "$root" && find . -printf '%M %s %p %l\n' | LC_ALL=C sort &&
               find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
  local before
  before=$(listing)

  local exam status
  for exam in Demo Informatics; do
    status=0
    "$source_dir/dev/play-run" "${as_user[@]}" env HOME="$user" XDG_DATA_HOME="$user/data" \
      XDG_CONFIG_HOME="$user/config" XDG_CACHE_HOME="$user/cache" XDG_RUNTIME_DIR="$user/runtime" \
      "$root/usr/bin/varnix-run" -ln Проверка -fn Ольга -pt Игоревна -l check -c Город \
      -tp "$root/usr/lib/varnix/Lib/$exam.txt" || status=$?
    [ "$status" -eq 0 ] || fail "the run of $exam ended with status $status"
    [ -n "$(find "$user/data/varnix/Rez" -name "$exam.rez" 2>/dev/null)" ] ||
      fail "no $exam.rez under \$XDG_DATA_HOME/varnix/Rez/"
  done
  # The desktop program of the extracted tree, under Xvfb: its first page comes styled.
  local shot="$user/first-page.png" waited=0
  setsid "${as_user[@]}" env HOME="$user" XDG_DATA_HOME="$user/data" XDG_CONFIG_HOME="$user/config" \
    XDG_CACHE_HOME="$user/cache" XDG_RUNTIME_DIR="$user/runtime" VARNIX_SCREENSHOT="$shot" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$root/usr/bin/varnix" >"$base/varnix.log" 2>&1 &
  local desktop=$!
  until [ -s "$shot" ] || [ "$waited" -ge 600 ]; do sleep 0.1; waited=$((waited + 1)); done
  sleep 0.5  # the screenshot is written whole before its path is printed
  kill -TERM -- -"$desktop" 2>/dev/null || true
  wait "$desktop" 2>/dev/null || true
  if [ -s "$shot" ]; then
    local share
    share=$(python3 "$source_dir/tests/package/skin_share.py" "$shot")
    [ "$share" -ge 20 ] || fail "the first page shows the skin's colour on $share % of the window, not styled"
  else
    fail "the desktop program showed no page: $(cat "$base/varnix.log")"
  fi

  local after
  after=$(listing)
  [ "$before" = "$after" ] || fail "the runs changed the tree:"$'\n'"$(diff <(echo "$before") <(echo "$after") || true)"
  finish
}

case "$mode" in
  build) build "$3" "$4" ;;
  contents) contents "$3" ;;
  readonly-run) readonly_run ;;
  *) echo "usage: PackageTest.sh build|contents|readonly-run WORK ..." >&2; exit 2 ;;
esac
