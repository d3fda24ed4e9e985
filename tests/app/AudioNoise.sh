#!/bin/sh
# Without a sound card a windowed start says so in one warning, with fewer than 8 lines of the audio
# libraries' noise before it (ALSA alone used to print 8). SDL's dummy video driver stands in for a display,
# and ALSA is the audio driver asked for. Exits 77 (skipped) when the machine has a sound device after all.
#   Usage: AudioNoise.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data"
# The audio libraries keep allocations until exit, which a sanitizer build would report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for driver in alsa nosuchdriver; do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=$driver "$mirelo" --frames 30 --data-dir "$work/data" >"$work/$driver.txt" 2>&1 ||
        { echo "FAIL: the game ended with an error under audio driver $driver:"; cat "$work/$driver.txt"; exit 1; }
    line=$(grep -n "the game runs silent" "$work/$driver.txt" | head -n 1 | cut -d: -f1)
    if [ -z "$line" ]; then
        echo "SKIP: a sound device opened with audio driver $driver"
        exit 77
    fi
    noise=$((line - 1))
    if [ $noise -ge 8 ]; then
        echo "FAIL: $noise lines before the silent warning with audio driver $driver:"
        cat "$work/$driver.txt"
        exit 1
    fi
    echo "audio driver $driver: $noise lines before the silent warning"
done
echo "no sound card: fewer than 8 lines before the silent warning"
