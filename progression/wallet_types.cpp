#include "progression/wallet_types.h"

void registerWalletTypes(eng::TypeRegistry& types) {
    (void)types;
}
