#include "start_up.h"

int main(int argc, char* argv[]) { return dilizi::run_game(argc, argv); }
