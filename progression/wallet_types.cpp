/*
 * Adds the wallet component `Coins` to the given type registry.
 */
#include "progression/wallet_types.h"

#include "progression/coins.h"

void registerWalletTypes(eng::TypeRegistry& types) {
    types.add<Coins>();
}
