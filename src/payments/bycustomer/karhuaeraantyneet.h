#pragma once
// The batch of payment reminders: one reminder through the reminder printer
// (the hook TulostaMuistutus, "kaikille") for every customer with overdue
// invoices, chosen in "rskarhdb.tmp", with a pause after every 500.

namespace kolvek {

// Asks first (No the default). TulostinValittu is -1 while the batch runs
// and 0 again however it ends. The reminders written to PDF files are told
// of in one box when the run has ended.
void KarhuaEraantyneetNyt();

} // namespace kolvek
