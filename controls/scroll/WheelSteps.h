#pragma once
// The steps of a mouse-wheel turn: whole notches, and at least one step for any turn, so that a
// fine-grained wheel still moves what it turns.

int WheelSteps(short delta);
