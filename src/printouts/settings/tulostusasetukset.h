#pragma once
// The print setting dialogs behind the invoice window's menus.

namespace kolvek {

void se_KytkeTulostusasetukset();

} // namespace kolvek
