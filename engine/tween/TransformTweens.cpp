/*
 * Builds tweens that read and write one Transform property through lambdas. Moves, rotations and
 * scales go through Make with a value track; punches use a PunchTrack and repeat the same ending.
 * The lambdas hold a raw pointer, so the link to the object's life is what stops a tween before it
 * touches a destroyed Transform.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/PunchTrack.h"

namespace hl {
namespace {
// A null target returns a killed tween before LinkTween, which calls Life() on the target. The
// caller still gets an object to chain setters on.
template <typename T>
TweenPtr Make(Transform* target, typename ValueTrack<T>::Getter get,
              typename ValueTrack<T>::Setter set, T to, float duration,
              typename ValueTrack<T>::EndRule rule = nullptr) {
    auto tween = Tweener::Create(
        std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to, std::move(rule)),
        duration);
    if (!target) {
        tween->KillSilently();
        return tween;
    }
    return LinkTween<Transform>(tween, target);
}

// Chooses the end angle from the start angle. Adding -360 to 90 ends at -270, a full turn;
// FastBeyond360 from 0 to 720 turns twice; Fast adds only the difference, so 350 to 10 ends at 370
// rather than running back through 340 degrees.
ValueTrack<float>::EndRule RotationRule(RotateMode mode) {
    return [mode](float start, float to, bool isRelative) {
        if (isRelative || mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd)
            return start + to;
        if (mode == RotateMode::FastBeyond360) return to;
        return start + DeltaAngle(start, to);
    };
}
}  // namespace

TweenPtr DOMove(Transform* t, Vec3 to, float d) {
    return Make<Vec3>(
        t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, d);
}
TweenPtr DOMoveX(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The other axes are read again on every write, so an X and a Y tween can run on the
            // same Transform at once.
            Vec3 p = t->position();
            t->SetPosition({x, p.y, p.z});
        },
        to, d);
}
TweenPtr DOMoveY(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vec3 p = t->position();
            t->SetPosition({p.x, y, p.z});
        },
        to, d);
}
TweenPtr DOLocalMove(Transform* t, Vec3 to, float d) {
    return Make<Vec3>(
        t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, d);
}
TweenPtr DOLocalMoveX(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            // Works in the parent's space, so the object still follows a moving parent.
            Vec3 p = t->localPosition();
            t->SetLocalPosition({x, p.y, p.z});
        },
        to, d);
}
TweenPtr DOLocalMoveY(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vec3 p = t->localPosition();
            t->SetLocalPosition({p.x, y, p.z});
        },
        to, d);
}
TweenPtr DORotate(Transform* t, float z, float d, RotateMode mode) {
    // The rule needs the start angle, so it is handed over as a function instead of an end value
    // computed here.
    return Make<float>(
        t, [t] { return t->rotation(); }, [t](float r) { t->SetRotation(r); }, z, d,
        RotationRule(mode));
}
TweenPtr DOLocalRotate(Transform* t, float z, float d, RotateMode mode) {
    return Make<float>(
        t, [t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); }, z, d,
        RotationRule(mode));
}
TweenPtr DOScale(Transform* t, Vec3 to, float d) {
    return Make<Vec3>(
        t, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to, d);
}
TweenPtr DOScale(Transform* t, float to, float d) {
    // Sets z as well as x and y.
    return DOScale(t, Vec3{to, to, to}, d);
}

TweenPtr DOPunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    // The duration is passed twice: the track uses it to count its swings, the tweener to time
    // them.
    auto tween = Tweener::Create(std::make_unique<PunchTrack>([t] { return t->localScale(); },
                                                              [t](Vec3 s) { t->SetLocalScale(s); },
                                                              punch, d, vibrato, elasticity),
                                 d);
    if (!t) {
        tween->KillSilently();
        return tween;
    }
    return LinkTween<Transform>(tween, t);
}

TweenPtr DOPunchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    // Each write is the start position plus an offset, so another tween of the local position on
    // the same Transform is overwritten while both run.
    auto tween =
        Tweener::Create(std::make_unique<PunchTrack>([t] { return t->localPosition(); },
                                                     [t](Vec3 p) { t->SetLocalPosition(p); }, punch,
                                                     d, vibrato, elasticity),
                        d);
    if (!t) {
        tween->KillSilently();
        return tween;
    }
    return LinkTween<Transform>(tween, t);
}

}  // namespace hl
