/*
 * Plugs animation into the frame loop through static entry points, so the scheduler and the frame
 * collector need no knowledge of single animators or particle systems.
 */
#include "engine/animation/animation_module.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/render/components/frame_collector.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflect.h"
#include "engine/time/time.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterType<AnimatorController>();
    RegisterType<Animator>();
    RegisterType<ParticleSystem>();
    // After the tween update (order 0), so poses see the frame's final triggers.
    Frame::AddSystem(
        FramePhase::AfterRoutines, "animation", [] { Animator::AdvanceAll(Time::DeltaTime()); }, 100);
    // Simulation is a frame system and not part of the contributor below, which runs per camera:
    // drawing for a second camera must not step the particles again.
    Frame::AddSystem(FramePhase::AfterLateUpdate, "particles",
                     [] { ParticleSystem::SimulateAll(Time::DeltaTime()); });
    FrameCollector::AddContributor("particles", [](const Camera& camera, FrameDescription& frame) {
        (void)camera;
        ParticleSystem::AppendAllBillboards(frame.billboards);
    });
}

}  // namespace engine
