/*
 * Hands the command line to RunLauncher and returns its result as exit code.
 */
#include "game/Launcher.h"

int main(int argc, char** argv) { return Quillmoor::Lanefall::RunLauncher(argc, argv); }
