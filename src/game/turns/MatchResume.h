#pragma once

#include <filesystem>
#include <optional>

#include "game/state/SavedMatch.h"
#include "platform/prefs/DurableFile.h"

namespace game {

class GameManager;

/// Hears where a match stands: at every turn boundary (just before the seat in turn rolls: no pawn
/// walks, no delayed call of the turn flow is pending) and when it ends.
class MatchKeeper {
public:
    virtual ~MatchKeeper() = default;
    virtual void atTurnBoundary(const GameManager& manager) = 0;
    virtual void matchEnded() = 0;
};

/// Carrying a match across a restart of the game (docs/resume.md).
namespace resume {

/// The resume file, beside the preference file.
std::filesystem::path saveFileBeside(const std::filesystem::path& prefsFile);

/// The match of the loaded game scene, which stands at a turn boundary.
SavedMatch capture(const GameManager& manager);
/// Seats, styles and rule switches: what the game scene reads while it is being created.
void applySettings(const SavedMatch& saved);
/// Everything else, into the freshly loaded game scene (before the seat in turn rolls).
void restoreTable(const SavedMatch& saved, GameManager& manager);

/// The match the next game scene resumes instead of starting a new one.
void setPending(SavedMatch saved);
std::optional<SavedMatch> takePending();

/// The saved match in `file`, which this opens for saving (a temporary file a cut-off save left is
/// removed); none when there is no file. A file that cannot be resumed is set aside (renamed to
/// <file>.bad-<n>) with one log line; one that cannot be read at all stays as it is, with one log
/// line; none is returned for either.
std::optional<SavedMatch> readSaveFile(const std::filesystem::path& file);
/// Replaces `file` durably; false (and one log line) when it cannot be written.
bool writeSaveFile(const platform::DurableFile& file, const SavedMatch& saved);
void removeSaveFile(const std::filesystem::path& file);

/// Who hears the match; null: the resume file beside the engine's preferences.
void setKeeper(MatchKeeper* keeper);
/// Called by the turn flow.
void atTurnBoundary(const GameManager& manager);
void matchEnded();
/// The app is being paused: the last boundary reaches the disk again.
void appPaused();

}  // namespace resume
}  // namespace game
