#pragma once
// Folder and file rights as a user meets them. Root passes every permission
// check of the file system, so a folder made read-only for a test would
// still be written. While a KayttajanOikeudet lives, the test's thread has
// no such power (the capabilities that override permissions are taken out
// of its effective set, and put back when it ends): a read-only folder or
// file refuses it as it refuses the user. For any other user nothing
// changes. Only the thread that made it is affected. Other powers may be
// taken out with them (CAP_FOWNER: another user's file in a sticky folder).

#include <gtest/gtest.h>

#include <initializer_list>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testtuki {

class KayttajanOikeudet {
public:
    explicit KayttajanOikeudet(std::initializer_list<int> lisaksi = {})
    {
        if (::geteuid() != 0)
            return;
        __user_cap_header_struct otsake{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &otsake, m_ennen) != 0) {
            ADD_FAILURE() << "capget failed";
            return;
        }
        __user_cap_data_struct ilman[2] = {m_ennen[0], m_ennen[1]};
        for (const int kyky : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            ilman[kyky / 32].effective &= ~(1u << (kyky % 32));
        for (const int kyky : lisaksi)
            ilman[kyky / 32].effective &= ~(1u << (kyky % 32));
        m_otettu = ::syscall(SYS_capset, &otsake, ilman) == 0;
        if (!m_otettu)
            ADD_FAILURE() << "capset failed";
    }
    ~KayttajanOikeudet()
    {
        if (!m_otettu)
            return;
        __user_cap_header_struct otsake{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &otsake, m_ennen);
    }
    KayttajanOikeudet(const KayttajanOikeudet&) = delete;
    KayttajanOikeudet& operator=(const KayttajanOikeudet&) = delete;

private:
    __user_cap_data_struct m_ennen[2] = {};
    bool m_otettu = false;
};

} // namespace testtuki
