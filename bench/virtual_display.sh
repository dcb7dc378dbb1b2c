# Sourced by the window benchmarks. start_virtual_display starts Xvfb (installed first when missing)
# on a display number of its own, waits for its socket and exports DISPLAY; the caller's clean-up
# stops it by $xvfb_pid.
start_virtual_display() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    command -v Xvfb >/dev/null || DT_EXTRA_PACKAGES=xvfb bash "$here/../scripts/deps.sh"
    local display=:$((90 + RANDOM % 800))
    Xvfb "$display" -screen 0 1280x2000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -e /tmp/.X11-unix/X${display#:} ]] && break
        sleep 0.05
    done
    export DISPLAY=$display
}
