/*
 * Gives every step of a chain its label and works out where a finished resting step moves on to.
 * skipOf pairs the flag that marks a step done with the label after its next animation.
 */
#include "level/stage_steps.h"

#include "level/level_config.h"

namespace lockroom {

std::vector<std::string> numberedNames(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// The index counts from 0 and labels from 1, so without own labels index 2 gives "a3".
std::string StageChain::label(std::size_t index) const {
  return index < labels.size() ? labels[index] : sceneLabel(static_cast<int>(index + 1));
}

namespace {

// The flag a step sets by itself, 0 when it leaves that to the animation after it.
FlagId ownFlag(const StageStep& step) {
  if (const auto* use = std::get_if<OwnUseStep>(&step)) return use->flag;
  if (const auto* face = std::get_if<FaceStep>(&step)) return face->solvedFlag;
  if (const auto* placement = std::get_if<PlacementStep>(&step)) return placement->flag;
  return {};
}

bool skippable(const StageStep& step) {
  return !std::holds_alternative<SubViewStep>(step) && !std::holds_alternative<LastStep>(step) &&
         !std::holds_alternative<AutoCloseStep>(step);
}

}  // namespace

// Walks forward to the next animation and keeps the first flag met. For entry, face, animation
// setting flag 1, last, index 0 gives flag 1 and "a4".
StageChain::Skip StageChain::skipOf(std::size_t index) const {
  if (index >= steps.size() || !resting(steps[index]) || !skippable(steps[index])) return {};
  FlagId flag;
  for (std::size_t i = index; i < steps.size(); ++i) {
    if (const auto* animation = std::get_if<AnimationStep>(&steps[i])) {
      if (flag.none()) flag = animation->flag;
      // An animation that ends the chain leaves no label to stop at.
      if (flag.none() || i + 1 >= steps.size()) return {};
      return {flag, label(i + 1)};
    }
    if (flag.none()) flag = ownFlag(steps[i]);
  }
  return {};
}

}  // namespace lockroom
