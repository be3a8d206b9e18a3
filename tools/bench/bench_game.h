#pragma once

// The whole game measured as it plays (see bench_game.cpp); each takes the arguments after its mode's name.
int BenchStages(int argc, char** argv);
int BenchLogic(int argc, char** argv);
int BenchDrawn(int argc, char** argv);
int BenchAllocations(int argc, char** argv);
int BenchCrowd(int argc, char** argv);
int BenchLaunch(int argc, char** argv);
int BenchLaunchChild(int argc, char** argv);
int BenchBareWindow(int argc, char** argv);
int BenchGrowth(int argc, char** argv);
