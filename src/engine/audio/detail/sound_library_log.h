// The sound stack's own messages (ALSA's and OpenAL Soft's, which print to stderr by default)
// routed into our log as library lines: the log file always, the console only when verbose.
#pragma once

namespace engine::detail {

// Call before the first OpenAL call: hooks ALSA's error handler and points OpenAL Soft's log
// at a file of ours (unless ALSOFT_LOGFILE is set already). Idempotent.
void RouteSoundLibraryMessages();
// Moves what OpenAL Soft has written since the last call into our log.
void DrainSoundLibraryMessages();

}  // namespace engine::detail
