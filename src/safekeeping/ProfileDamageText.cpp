// A profile's damage in the checker's words (ProfileDamage.h): only the report and a refused
// restore say it, so the launcher does not carry it.
#include "ProfileDamage.h"

std::string DamageText(ProfileDamage damage, const ProfileFacts& facts) {
  switch (damage) {
  case ProfileDamage::Empty: return "it is empty (0 bytes)";
  case ProfileDamage::OnlyZeroBytes: return "it holds only zero bytes";
  case ProfileDamage::ZeroBytes:
    return "it holds zero bytes from byte " + std::to_string(facts.FirstZero) + " of " +
           std::to_string(facts.Size) + " on, as a save cut short by a power cut leaves it";
  case ProfileDamage::NoSection: return "it has no section at all";
  case ProfileDamage::CutShort:
    return "it ends after " + std::to_string(facts.Size) + " bytes " +
           (facts.EndsInLineEnd ? std::string("at the end of a 4 KB block")
                                : std::string("in the middle of a line")) +
           " and lacks entries of the last good copy, as a save cut short leaves it";
  case ProfileDamage::None: break;
  }
  return "";
}
