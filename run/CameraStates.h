#pragma once
// State of the run's follow camera; the vehicle switches it to gameEnd when it dies.
enum class CameraStates { intro = 0, gameplay = 1, gameEnd = 2 };
