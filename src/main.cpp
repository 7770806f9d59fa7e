#include "start_up.h"

int main() { return dilizi::run_game(); }
