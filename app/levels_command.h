#pragma once
// `rubout levels …`: the level designer's tools.

#include <string>

/// `rubout levels check`: checks every level of the list and the eraser catalogue and prints
/// each problem and warning naming the level (or eraser) and the field; exit status 1 when
/// there is a problem (warnings alone pass). `rubout levels check LEVEL.json …` checks those
/// level files instead, in the order given, as if they were consecutive levels.
/// `rubout levels preview N FILE.png`: level N's picture at the start, with a hint shown and
/// solved, side by side. `rubout levels sheet FILE.png`: every level's start and solved
/// pictures on one sheet. argv[1] is "levels"; content is read from `contentDir` unless
/// `--content DIR` says otherwise. Returns the process exit status.
int RunLevelsCommand(int argc, char** argv, const std::string& contentDir);
