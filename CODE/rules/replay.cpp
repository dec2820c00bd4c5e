/*
 * Steps one fresh level state through the clicks and stops at the first that is illegal or follows
 * the win, so the result then holds the counts reached before it.
 */
#include "CODE/rules/replay.h"

#include "CODE/rules/move.h"

namespace burrow::rules {

ReplayResult replay_clicks(const LevelData& level, const std::vector<Click>& clicks, int bonus_turns) {
    LevelState s = new_level_state(level, bonus_turns);
    ReplayResult r;
    r.turns_left = s.turns_left;
    for (size_t i = 0; i < clicks.size(); ++i) {
        // Tested before playing, so a winning last click passes; an extra click leaves won false
        // although the level was won.
        if (s.victory) {
            r.problem = "click " + std::to_string(i + 1) + " comes after the win";
            return r;
        }
        if (!play_click(s, clicks[i])) {
            r.problem = "click " + std::to_string(i + 1) + " (" + cell_text(clicks[i].pick) + " to " +
                        cell_text(clicks[i].target) + ") is not a legal move";
            return r;
        }
        r.moves += 1;
        r.turns_left = s.turns_left;
    }
    r.won = s.victory;
    if (!r.won) r.problem = "the clicks end with " + std::to_string(s.rabbits_left) + " rabbits left";
    return r;
}

}  // namespace burrow::rules
