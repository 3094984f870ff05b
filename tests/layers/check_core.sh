#!/usr/bin/env bash
# Checks that the core library stays pure logic:
#  1. the core library itself needs no widget, OpenGL, camera, picture-file,
#     serial-port, network or VTK library, and none of the higher layers;
#  2. a test of the core does not load them either, not even indirectly;
#  3. no core file includes a Qt header outside Qt Core and Gui, an OpenCV
#     header outside core, imgproc and calib3d, or a project file that is not
#     itself core.
# Usage: check_core.sh <core library> <core test executable> <core file list> <QtCore dir> <QtGui dir> <source root>
set -uo pipefail
lib=$1 test_exe=$2 list=$3 qtcore=$4 qtgui=$5 root=$6
status=0
fail() { echo "FAIL: $*"; status=1; }

forbidden='Qt5Widgets|Qt5OpenGL|Qt5SerialPort|Qt5Network|opencv_videoio|opencv_highgui|opencv_imgcodecs|velasca_(ui|capture|link|reconstruction)|libvtk|lib(GL|OpenGL|EGL)\.so'
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "could not read the needed libraries of $lib"
while read -r l; do
  [[ $l =~ $forbidden ]] && fail "$(basename "$lib") needs $l"
done <<<"$needed"
echo "$(basename "$lib") needs: $(echo $needed)"

# libGL comes in through Qt Gui itself; what must not come is a module above it.
loaded=$(ldd "$test_exe") || fail "ldd $test_exe"
closure='Qt5Widgets|Qt5OpenGL|Qt5SerialPort|Qt5Network|opencv_videoio|opencv_highgui|opencv_imgcodecs|velasca_(ui|capture|link|reconstruction)|libvtk'
while read -r l; do
  [[ $l =~ $closure ]] && fail "$(basename "$test_exe") loads $l"
done <<<"$loaded"

declare -A core
while read -r f; do [ -n "$f" ] && core[$f]=1; done <"$list"
for f in "${!core[@]}"; do
  while read -r inc; do
    case $inc in
      \<Q*\>)
        h=${inc:1:-1}
        case $h in
          QOpenGL*|QtGui/QOpenGL*) fail "$f includes $inc: OpenGL belongs to the view (ui)" ;;
          QtCore/*|QtGui/*) ;;
          */*) fail "$f includes $inc" ;;
          *) [ -e "$qtcore/$h" ] || [ -e "$qtgui/$h" ] || fail "$f includes $inc, which is not Qt Core or Gui" ;;
        esac ;;
      \<opencv2/*\>)
        case $inc in
          \<opencv2/core*|\<opencv2/imgproc*|\<opencv2/calib3d*) ;;
          *) fail "$f includes $inc, which is not OpenCV core, imgproc or calib3d" ;;
        esac ;;
      \"*\")
        h=${inc:1:-1}
        # The moc output of the file itself is its own.
        case $h in *.moc|moc_*) continue ;; esac
        [ -n "${core[$root/$h]:-}" ] || fail "$f includes $inc, which is not a core file"
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*[>"]\).*/\1/p' "$f")
done
[ $status -eq 0 ] && echo "core is pure: ${#core[@]} files checked"
exit $status
