#pragma once
// Sub-commands of the rubout executable that inspect a player's data folder.

/// `rubout prefs …`: lists, reads, writes and deletes settings-store keys. argv[1] is "prefs".
/// Returns the process exit status.
int RunPrefsCommand(int argc, char** argv);

/// `rubout telemetry …`: prints the recorded analytics readably. argv[1] is "telemetry".
/// Returns the process exit status.
int RunTelemetryCommand(int argc, char** argv);
