#pragma once

/// `bench light [--shot FILE.png]`: a lit walled room timed with the lighting on and off, and pictured with --shot.
/// The arguments after the mode's name. Prints its timings; returns the exit status.
int BenchLight(int argc, char** argv);
