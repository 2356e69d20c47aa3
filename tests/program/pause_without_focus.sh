#!/usr/bin/env bash
# Another window takes the focus during a run: the run pauses. The window shows the scene as it
# stopped, darkened, with "Pausado" in the middle; enemies and shots stand still, and the
# music, recorded through OpenAL Soft's wave writer, falls silent. With the focus back the
# music and the run go on.
source "$(dirname "$0")/harness.sh"

use_resources copy
cat >"$CW_WORK/alsoft.conf" <<CONF
[wave]
file = $CW_WORK/music.wav
CONF
export ALSOFT_DRIVERS=wave ALSOFT_CONF=$CW_WORK/alsoft.conf

WORLD=500x380+0+40       # the world between the health bar and the flasks
WORD=400x80+50+210       # the band of "Pausado", centred in the window
PAUSE_SECONDS=5

# Mean brightness (0 to 1) of a screenshot, leaving out the band of the word.
brightness()
{
    convert "$CW_WORK/$1.png" -fill black -draw "rectangle 50,210 449,289" \
        -colorspace Gray -format "%[fx:mean]" info:
}

# Bytes the music recording holds so far: it grows in real time while the game runs.
recorded_bytes()
{
    stat -c %s "$CW_WORK/music.wav"
}

# One pause: shots in flight and enemies on the move when the other window takes the focus,
# then the frozen screen over a second, then the focus back.
pause_and_resume()
{
    focus_game
    # Walk and shoot, so that the scene is moving when the pause comes.
    xdotool keydown d s Down
    sleep 0.3
    shot moving-1
    sleep 1
    shot moving-2
    [ "$(differing_pixels moving-1 moving-2)" -gt 0 ] || game_over_shown ||
        fail "nothing moved in a second of play"
    game_over_shown && { xdotool keyup d s Down; return 0; }

    paused_at=$(recorded_bytes)
    xdotool windowfocus --sync "$other"
    [ "$(xdotool getwindowfocus)" = "$other" ] || fail "the other window did not get the focus"
    # The keys stay held in the other window all through the pause.
    sleep 0.5
    shot paused-1
    sleep 1
    shot paused-2
    sleep $((PAUSE_SECONDS - 2))
    xdotool keyup d s Down
    game_running || fail "the game ended during the pause"
    changed=$(differing_pixels paused-1 paused-2)
    [ "$changed" -eq 0 ] || fail "$changed pixels changed in a second of pause"

    textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/expected-word.png" 40 250 250 Pausado ||
        fail "cannot draw the expected word"
    [ "$(differing_text paused-1 expected-word $WORD)" -eq 0 ] ||
        fail "the paused screen does not show \"Pausado\" in the middle as the game draws its texts"
    lit=$(brightness moving-2)
    dimmed=$(brightness paused-1)
    echo "  brightness in play $lit, paused $dimmed"
    awk -v lit="$lit" -v dimmed="$dimmed" 'BEGIN { exit !(dimmed < lit * 0.6) }' ||
        fail "the paused scene is not darkened ($lit in play, $dimmed paused)"

    resumed_at=$(recorded_bytes)
    focus_game
    sleep 0.5
    shot resumed
    [ "$(differing_text paused-1 resumed $WORD)" -gt 0 ] || fail "\"Pausado\" stays after the focus came back"
    hold 0.6 a w
    hold 0.6 d s
    sleep 0.2
    shot walked
    game_over_shown && return 0
    changed=$(differing_pixels resumed walked $WORLD)
    [ "$changed" -gt 20000 ] || fail "the run did not go on with the focus back ($changed pixels)"
    # Long enough for a stretch of music after the pause.
    sleep 2
    ended_at=$(recorded_bytes)
}

start_game
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 20
step "a paladin's run (the sturdiest class), with its music"
tap Left Left
new_run
sleep 2

"$CW_XCONTROL" decoy "Another program" &
helper_pids+=($!)
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^Another program$' | head -n 1)
[ -n "$other" ] || fail "the other window did not appear"

# A hero swarmed at the start may die during the check: it is then played again in a new
# run, whose music starts anew.
step "another window takes the focus during the run, then gives it back"
while_playing pause_and_resume

step "the window still closes normally"
close_game
expect_output

step "the music fell silent during the pause and went on after it"
# Where each moment lies in the recording: its sample format, and its header from its size.
rate=$(soxi -V1 -r "$CW_WORK/music.wav")
channels=$(soxi -V1 -c "$CW_WORK/music.wav")
bits=$(soxi -V1 -b "$CW_WORK/music.wav")
samples=$(soxi -V1 -s "$CW_WORK/music.wav")
per_second=$((rate * channels * bits / 8))
header=$(($(recorded_bytes) - samples * channels * bits / 8))
at()
{
    awk -v bytes="$1" -v header="$header" -v rate="$per_second" \
        'BEGIN { printf "%.3f", (bytes - header) / rate }'
}
# RMS amplitude of the recording from a second, for a length.
loudness()
{
    sox -V1 "$CW_WORK/music.wav" -n trim "$1" "$2" stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}
paused=$(at "$paused_at")
resumed=$(at "$resumed_at")
ended=$(at "$ended_at")
# The longest stretch of silence, in seconds, from a second for a length, in blocks of 0.25 s.
# On a loaded machine the recording and the game's pause may trail the moments taken here by
# a fraction of a second, so the stretch is looked for, not assumed to match them.
longest_silence()
{
    local from=$1 length=$2 block run=0 longest=0 rms
    for block in $(seq 0 $(awk -v l="$length" 'BEGIN { print int(l / 0.25) - 1 }')); do
        rms=$(loudness "$(awk -v f="$from" -v b="$block" 'BEGIN { print f + b * 0.25 }')" 0.25)
        if awk -v x="$rms" 'BEGIN { exit !(x < 0.0001) }'; then
            run=$((run + 1))
            [ $run -gt $longest ] && longest=$run
        else
            run=0
        fi
    done
    awk -v n="$longest" 'BEGIN { print n * 0.25 }'
}
before=$(loudness "$(awk -v t="$paused" 'BEGIN { print t - 2 }')" 1.5)
silence=$(longest_silence "$paused" "$(awk -v a="$paused" -v b="$resumed" 'BEGIN { print b - a + 1 }')")
after=$(loudness "$(awk -v t="$resumed" 'BEGIN { print t + 1 }')" \
    "$(awk -v a="$resumed" -v b="$ended" 'BEGIN { print b - a - 1.5 }')")
echo "  paused at $paused s, resumed at $resumed s; RMS before $before, after $after;" \
    "silent for $silence s in between"
awk -v x="$before" 'BEGIN { exit !(x > 0.005) }' || fail "no music before the pause (RMS $before)"
awk -v x="$silence" -v p="$PAUSE_SECONDS" 'BEGIN { exit !(x >= p - 1.5) }' ||
    fail "the music did not fall silent during the pause (longest silence $silence s)"
awk -v x="$after" 'BEGIN { exit !(x > 0.005) }' || fail "the music did not come back after the pause (RMS $after)"
echo "the run paused without the focus"
