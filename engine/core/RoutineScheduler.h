#pragma once
// Engine side of routines: the frame loop resumes waiting routines at its fixed points.
namespace engine::RoutineScheduler {

void runDue();        // frame step 8: game-time, real-time, next-frame and predicate waits
void runPhysics();    // after each fixed step
void runFrameEnd();   // frame step 12
void clear();         // stops every routine (tests, restart)
int liveCount();

} // namespace engine::RoutineScheduler
