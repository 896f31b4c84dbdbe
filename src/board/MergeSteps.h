// The steps of one merge, shared by a drop and by auto merge: the surviving piece `to` plays the
// first half of its animation while `from` is removed, becomes the next level 0.3 s later, and
// 0.2 s after that the merge is announced (OnItemMergeTwoDelete with `from`, then OnItemMerge
// with `to`). `to` takes no drops meanwhile: its collider is off.
//
// `from` is destroyed in the first step; the routine keeps its memory so that the listeners of
// OnItemMergeTwoDelete can still read its fields. Until the announcement, which books the merge,
// the stored board keeps both pieces as they were: `from` as the unshown entry of its cell, `to`
// at its level before the merge; a quit or kill at any moment comes back with both pieces or, once
// booked, with the merged one. Should `to` be gone before it has become the
// next level (sold or merged away in the meantime), the consumed piece is still announced, so
// that nothing keeps counting it, and the merge itself is not.
#pragma once

#include "engine/Ref.h"
#include "engine/Routines.h"

namespace mergefort {

class MergeItem;

inline constexpr float kMergeFirstHalf = 0.3f;
inline constexpr float kMergeSecondHalf = 0.2f;

engine::Routine RunMergeSteps(engine::Ref<MergeItem> to, engine::Ref<MergeItem> from, bool isAuto);

}  // namespace mergefort
