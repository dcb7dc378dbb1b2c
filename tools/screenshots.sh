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

# The turn cues (docs/turn-cues.md), each on a phone screen and on a tall one.
# A match continued from the menu: Red (CPU) has played, Blue (a person) waits with the cue.
continued="load 3; wait 8; load 1; frames 2; tap Continue; wait 2.5"
# Red's pawn 3 stands two cells short of home and Red rolls 4 and 3: only the 3 fits, alone.
one_die="load 3; frames 1; set RedCoin3:Coin.CurrentTilePosition 55; set RedCoin3:Coin.TempCurrentTile 55"
one_die+="; set RedCoin3:Coin.isOnFinalPath true; call RedCoin3 Coin.GetTileNumber; set RedCoin3.position [0, -2]"
one_die+="; frames 1; tap DiceRed; wait 1.2; tap RedCoin3; frames 10"
# Three of Red's pawns home, the fourth two cells short, and a 2 to bring it in.
won="load 3; wait 1; set RedCoin0:Coin.CurrentTilePosition 58; set RedCoin1:Coin.CurrentTilePosition 58"
won+="; set RedCoin2:Coin.CurrentTilePosition 58; set RedCoin3:Coin.CurrentTilePosition 56"
won+="; set RedCoin3:Coin.TempCurrentTile 56; set RedCoin3:Coin.isOnFinalPath true"
won+="; set AppController.DiceRandomNumber 2; set AppController.DiceRandomNUmber2 3"
won+="; set AppController.isDiceReadyToRoll false; call GameManager GameManager.TurnFlowDiceRolled"
won+="; tap RedCoin3; press Board/RedCoin3/Popup/Dice1Button; wait 3.5"
for size in 1080x1920 1080x2400; do
    tall=$([[ $size == 1080x2400 ]] && echo -tall || true)
    shot "match-continued$tall" "--seed 3 --screen $size --seats red=cpu,blue=user,yellow=cpu,green=cpu" "$continued"
    shot "match-your-turn$tall" "--seed 6 --screen $size --seats red=user,blue=cpu,yellow=cpu,green=cpu" "load 3; wait 1"
    shot "match-one-die$tall" "--seed 6 --screen $size --seats red=user,blue=cpu,yellow=cpu,green=cpu" "$one_die"
    # Red rolls 1 and 3 with every pawn in its yard; Blue has begun while the line stays.
    shot "match-no-move$tall" "--seed 1 --screen $size --seats red=user,blue=cpu,yellow=none,green=none" \
        "load 3; frames 5; tap DiceRed; wait 2.6"
    shot "match-two-players$tall" "--seed 4 --screen $size --seats red=user,blue=cpu,yellow=none,green=none" \
        "load 3; frames 5; tap DiceRed; wait 6"
    shot "match-won$tall" "--seed 4 --screen $size --seats red=user,blue=cpu,yellow=none,green=none" "$won"
done
