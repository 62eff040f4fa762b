# Where Form1's parts are, in client pixels, for the end-to-end scripts.
# shellcheck shell=bash disable=SC2034 # the scripts that source this use them
readonly window_width=721 window_height=598
readonly picture_x=10 picture_y=10 picture_width=701 picture_height=501
readonly axis_row=260 axis_column=360
readonly button_x=288 button_y=536 button_width=169 button_height=25
readonly picture_geometry="${picture_width}x${picture_height}+${picture_x}+${picture_y}"

# A digest of the picture's pixels in a screenshot of the client area, to see when the picture
# changed.
picture_digest() {
    convert "$1" -crop "$picture_geometry" +repage -alpha off -format '%#' info:
}

# Where Form1's client area begins in a screenshot of a whole screen: the drawing area, still
# empty, is the one white region of the screen, and its bounding box is the picture box's outer
# box, as the box's sunken border is white at the bottom and on the right. Prints X Y, or nothing.
client_origin() {
    convert "$1" -alpha off -fill black +opaque white -fill white -opaque white \
        -define connected-components:verbose=true -define connected-components:area-threshold=1000 \
        -connected-components 4 null: |
        awk -v size="$((picture_width + 4))x$((picture_height + 4))" '
            $NF ~ /^(srgb\(255,255,255\)|gray\(255\)|white)$/ {
                split($2, box, /[x+]/)
                if (box[1] "x" box[2] == size) { print box[3] - 8, box[4] - 8 }
            }'
}

# Waits up to SECONDS for Form1 on a Wayland screen, painted and settled: two screenshots in a
# row, each taken by the command TAKE FILE, with the window at the same place and the same pixels,
# not half-way. Sets origin to X Y of its client area, empty when it did not settle; the last
# screenshot is left in FILE. Fails when plotgraph ends first (skips without Qt's Wayland plugin).
# Usage: wait_for_settled_form1 TAKE FILE SECONDS
wait_for_settled_form1() {
    local take=$1 shot=$2 previous="" found digest status
    origin=""
    start_clock "$3"
    while in_time; do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            wait "$program_pid"
            status=$?
            program_pid=""
            grep -q 'Could not find the Qt platform plugin "wayland"' "$program_log" &&
                skip "Qt has no Wayland platform plugin (install qt6-wayland)"
            fail "plotgraph ended with status $status before its window showed"
        fi
        "$take" "$shot"
        found=$(client_origin "$shot")
        digest=$(convert "$shot" -format '%#' info:)
        if [[ -n $found && $(wc -l <<<"$found") -eq 1 && "$found $digest" == "$previous" ]]; then
            origin=$found
            return 0
        fi
        previous="$found $digest"
        sleep 0.1
    done
}
