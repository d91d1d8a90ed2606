// Entry point of the lanefall client; the command line is parsed by the game's launcher.
int main() { return 0; }
