#!/usr/bin/env bash
# A run pauses for each of its causes: another window takes the focus, or the player presses
# Esc, or P. The window shows the scene as it stopped, darkened, with "Pausado" in the middle,
# and "Esc para continuar" under it when the player paused; enemies and shots stand still, and
# the music, recorded through OpenAL Soft's wave writer, falls silent. With the focus back, or
# the same key again, the music and the run go on.
source "$(dirname "$0")/harness.sh"

use_resources copy
record_music

PAUSE_SECONDS=4
# The first floor of this seed has no enemy within hunting range of the start cell: the hero
# stands there, or walks a step or two, unharmed all through a session.
QUIET_SEED=3
# "Pausado" and, under it, "Esc para continuar", as the game draws a pause of the player's.
PLAYER_PAUSE_TEXTS=400x100+50+215

# The causes, each played in a game of its own from the start cell: how the run pauses and goes
# on, and what the pause shows.
CAUSES=(focus Escape p)

pause_run()
{
    case $1 in
    focus) focus_other_window ;;
    *) tap "$1" ;;
    esac
}

resume_run()
{
    case $1 in
    focus) focus_game ;;
    *) tap "$1" ;;
    esac
}

# The expected picture of the pause's texts, as the game draws them: its name in $expected, and
# the region it covers in $texts.
expect_texts_of()
{
    expected=expected-$1
    case $1 in
    focus)
        texts=$CW_PAUSE_WORD
        set -- 40 250 250 Pausado
        ;;
    *)
        texts=$PLAYER_PAUSE_TEXTS
        set -- 40 250 250 Pausado 16 250 290 "Esc para continuar"
        ;;
    esac
    if [ ! -s "$CW_WORK/$expected.png" ]; then
        textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/$expected.png" "$@" ||
            fail "cannot draw the expected texts"
    fi
}

# Whether a new screenshot shows the texts of this cause's pause, white pixel for white pixel.
pause_texts_shown()
{
    shot "$1"
    [ "$(differing_text "$1" "$expected" "$texts")" -eq 0 ]
}

run_goes_on()
{
    ! pause_texts_shown "$1"
}

# Checks a paused scene from three screenshots: the scene just before the pause, and two of the
# pause taken a second of play apart, which must be the same, and darker than the first. The
# texts over the pause (a region WxH+X+Y) are left out of the brightness.
paused_scene_frozen_and_darkened()
{
    local lit=$1 first=$2 second=$3 texts=$4 changed before dimmed
    changed=$(differing_pixels "$first" "$second")
    [ "$changed" -eq 0 ] || fail "$changed pixels changed in a second of pause"
    # Mean brightness in thousandths (0 black, 1000 white).
    before=$(analyse mean-brightness "$CW_WORK/$lit.png" without "$texts")
    dimmed=$(analyse mean-brightness "$CW_WORK/$first.png" without "$texts")
    echo "  brightness in play $before, paused $dimmed"
    [ $((dimmed * 10)) -lt $((before * 6)) ] ||
        fail "the paused scene is not darkened ($before in play, $dimmed paused)"
}

# Checks the recording of the music around a pause: music before it, silence during it, music
# again after it. Where the pause lies is read from the recording itself (soundcheck pause), not
# from the moments the test saw it begin and end: the sound writer mixes whenever it gets the
# processor, and on a busy machine what it had written when the pause showed could end a third
# of a second or more before the music did. The pause lasts PAUSE_SECONDS of play, and every
# stop of the game during it, which the writer catches up on with the run still paused, only
# makes its silence longer; the silence is allowed to come short by a margin for a writer still
# behind when the run goes on. A silence is no block of 10 ms louder than RMS 16 in 16-bit units
# (0.0005 of full scale); music is an RMS of 164 (0.005 of full scale) at least.
PAUSE_SILENT_RMS=16
PAUSE_LEAST_MS=$((PAUSE_SECONDS * 1000 - 1500))
music_silent_during_pause()
{
    local rms before silent after
    rms=$("$CW_TOOLS/soundcheck" pause "$CW_WORK/music.wav" $PAUSE_SILENT_RMS $PAUSE_LEAST_MS) ||
        fail "soundcheck could not measure the music around the pause"
    read -r before silent after <<<"$rms"
    echo "  RMS in 16-bit units before the pause $before, after $after; silent for $silent ms"
    [ "$before" -ge 164 ] || fail "no music before the pause (RMS $before)"
    [ "$silent" -ge $PAUSE_LEAST_MS ] ||
        fail "the music went on during the pause (silent for $silent ms at most, not $PAUSE_LEAST_MS)"
    [ "$after" -ge 164 ] || fail "the music did not come back after the pause (RMS $after)"
}

# One game with one pause of the cause: a paladin's run (the sturdiest class) walking and
# shooting into the pause, the frozen screen over a second, the run going on again, and the
# music around the pause.
pause_and_resume()
{
    local cause=$1 way walked=no
    expect_texts_of "$cause"
    start_game "" "" --seed $QUIET_SEED
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
    tap Left Left
    new_run
    # Walk and shoot, so that the scene is moving when the pause comes.
    press d s Down
    play 0.3
    shot moving-1
    play 1
    shot moving-2
    [ "$(differing_pixels moving-1 moving-2)" -gt 0 ] || fail "nothing moved in a second of play"
    # Past the blinking of the first moments, a stretch of music played in real time before
    # the pause, then the scene as the pause comes, to compare the darkened one with.
    play 2
    shot lit

    pause_run "$cause"
    # The keys stay held all through the pause, in the other window or in the paused game.
    play_until 20 pause_texts_shown paused-1 ||
        fail "the pause ($cause) does not show its texts as the game draws them"
    play 1
    shot paused-2
    play $((PAUSE_SECONDS - 1))
    release d s Down
    game_running || fail "the game ended during the pause"
    paused_scene_frozen_and_darkened lit paused-1 paused-2 "$texts"

    resume_run "$cause"
    play_until 20 run_goes_on resumed || fail "the pause's texts stay after the pause ($cause) ended"
    # Of right and down, or left and up, one pair leads away from where the hero stands; keys
    # held across the pause wait for a new press, so they are pressed anew here.
    for way in "d s" "a w"; do
        press $way
        play_until 3 world_changed walked resumed 20000 && walked=yes
        release $way
        [ $walked = yes ] && break
    done
    [ $walked = yes ] || fail "the run did not go on after the pause ($cause) ended"
    game_over_shown && fail "the hero died on a floor with no enemy near"
    # Long enough for a stretch of music after the pause.
    play 2

    step "the window still closes normally"
    close_game
    expect_output

    step "the music fell silent during the pause and went on after it"
    music_silent_during_pause
}

open_other_window
for cause in "${CAUSES[@]}"; do
    case $cause in
    focus) step "another window takes the focus during a run, then gives it back" ;;
    Escape) step "Esc pauses a run, and Esc again lets it go on" ;;
    p) step "P pauses a run, and P again lets it go on" ;;
    esac
    pause_and_resume "$cause"
done
echo "the run paused without the focus, and with Esc and with P"
