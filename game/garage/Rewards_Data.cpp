/*
 * Registers the crate contents asset, whose reflection is in the header.
 */
#include "game/garage/Rewards_Data.h"

namespace vantor::garage {

HS_REGISTER_ASSET(Rewards_Data);

}  // namespace vantor::garage
