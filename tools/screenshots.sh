#!/usr/bin/env bash
# Renders the game's screens with the software renderer into docs/screens/, for the README.
#
#   tools/screenshots.sh [GAME] [FOLDER]   GAME defaults to build/release/dicetable, FOLDER to
#                                          docs/screens; run from the repository root
#
# Each `shot` line below is one picture: its file name, the start-up options of the drive session,
# and the drive commands (separated by ';') after which the frame is taken. A screen that lands
# later is one more line.
set -euo pipefail

game=${1:-build/release/dicetable}
out=${2:-docs/screens}

if [[ ! -x $game ]]; then
    echo "screenshots: $game is not built (make play builds it)" >&2
    exit 1
fi
mkdir -p "$out"

# shot NAME "OPTIONS" "COMMAND; COMMAND; ..."
shot() {
    local name=$1 options=$2 commands=$3 answers
    local -a words
    read -r -a words <<<"$options"
    answers=$({ tr ';' '\n' <<<"$commands" | sed 's/^ *//'; echo "screenshot \"$out/$name.png\""; } |
        "$game" --drive "${words[@]}" 2>/dev/null)
    if grep -q '"ok":false' <<<"$answers"; then
        echo "screenshots: $name failed:" >&2
        grep '"ok":false' <<<"$answers" >&2
        exit 1
    fi
    echo "screenshots: $out/$name.png"
}

cpus=red=cpu,blue=cpu,yellow=cpu,green=cpu

shot splash     "--seed 1"                        "load 0; frames 30"
shot menu       "--seed 1"                        "load 1; frames 90"
shot menu-tall  "--seed 1 --screen 1080x2400"     "load 1; frames 90"
shot menu-rate  "--seed 1"                        "load 1; frames 90; back; frames 10"
shot setup      "--seed 1"                        "load 2; frames 30"
shot setup-seats "--seed 1"                       "load 2; frames 30; press Screen/PlayersRow/Buttons/Players2; frames 5; tap DropdownDialog/Pieces/GreenRow; frames 20"
shot match      "--seed 4 --seats $cpus"          "load 3; wait 40"
shot match-festive "--seed 4 --seats red=none,blue=cpu,yellow=none,green=user" "set AppController.IsLudo2 true; set AppController.NumOfCoins 2; load 3; wait 20"
shot pause      "--seed 4 --seats $cpus"          "load 3; wait 12; tap Dialogs/PauseButton; frames 20"
shot game-over  "--seed 4 --seats red=cpu,blue=cpu,yellow=none,green=none" "load 3; wait 300"
# The game-over dialog's Dice view (docs/dice-stats.md), with the counts of a real match.
shot dice-view  "--seed 4 --seats red=cpu,blue=cpu,yellow=none,green=none" "load 3; wait 300; tap Dialogs/GameOverDialogue/Panel/DiceButton; frames 20"
