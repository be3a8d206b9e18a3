#pragma once

/// `bench sprites N`: the arguments after the mode's name. Prints one line; returns the exit status.
int BenchSprites(int argc, char** argv);
