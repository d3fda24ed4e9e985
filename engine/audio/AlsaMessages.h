#pragma once
/// ALSA's own error messages. On a machine without a sound card, opening the default device makes the ALSA
/// library print a screen of "ALSA lib conf.c:...: cannot find card '0'" lines straight to stderr, ahead of
/// the one warning that says the game runs silent.

namespace Engine::AlsaMessages {

/// Sends ALSA's messages to the log at debug level (seen with --verbose) instead of stderr. Loads the ALSA
/// library the way SDL does (by name, at run time), so the same library instance gets the handler; without
/// ALSA it does nothing. Call before the sound device is opened; calling again is harmless.
void RouteToLog();

}  // namespace Engine::AlsaMessages
