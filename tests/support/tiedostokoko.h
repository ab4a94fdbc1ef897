#pragma once
// A full disk on demand: while a TiedostokokoRaja lives, no file of this
// process can grow past the given size; writes beyond it fail as on a full
// disk (the signal that would end the process is ignored meanwhile).

#include <sys/resource.h>
#include <csignal>

namespace testtuki {

class TiedostokokoRaja {
public:
    explicit TiedostokokoRaja(rlim_t tavua)
    {
        getrlimit(RLIMIT_FSIZE, &m_vanha);
        m_vanhaSignaali = std::signal(SIGXFSZ, SIG_IGN);
        rlimit uusi = m_vanha;
        uusi.rlim_cur = tavua;
        setrlimit(RLIMIT_FSIZE, &uusi);
    }
    ~TiedostokokoRaja()
    {
        setrlimit(RLIMIT_FSIZE, &m_vanha);
        std::signal(SIGXFSZ, m_vanhaSignaali);
    }
    TiedostokokoRaja(const TiedostokokoRaja&) = delete;
    TiedostokokoRaja& operator=(const TiedostokokoRaja&) = delete;

private:
    rlimit m_vanha{};
    void (*m_vanhaSignaali)(int) = nullptr;
};

} // namespace testtuki
