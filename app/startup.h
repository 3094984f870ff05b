#pragma once

// The whole start-up sequence, the event loop and the orderly teardown;
// returns the event loop's result.
int runApplication(int argc, char **argv);
