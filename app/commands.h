#pragma once
// Sub-commands of the rubout executable that inspect a player's data folder.

/// `rubout prefs …`: lists, reads, writes and deletes settings-store keys. argv[1] is "prefs".
/// Returns the process exit status.
int RunPrefsCommand(int argc, char** argv);

/// `rubout telemetry …`: prints the recorded analytics readably, or with "levels" what they
/// say of each level (starts, solves, tries, hints, time to solve). argv[1] is "telemetry".
/// Returns the process exit status.
int RunTelemetryCommand(int argc, char** argv);
