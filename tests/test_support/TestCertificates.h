#pragma once
// A throw-away certificate authority and server certificates it signed, made at run time by
// make-test-certificates.sh with the openssl command line. Needs LUMORA_SOURCE_DIR.

#include <cstdlib>
#include <string>
#include <vector>

struct TestCertificates {
    std::string caFile;       // the authority's certificate (PEM)
    std::string certificate;  // the server's certificate (PEM)
    std::string privateKey;   // the server's key (PEM)

    // Writes the server's files into the folder, with the folder's authority (made on first
    // use); the certificate is good for the names (host names or IP addresses) only. False
    // when openssl failed.
    static bool make(const std::string& folder, const std::string& server, const std::vector<std::string>& names,
                     TestCertificates& out) {
        std::string command = "'" LUMORA_SOURCE_DIR "/tests/test_support/make-test-certificates.sh' '" + folder + "' '" + server + "'";
        for (const std::string& name : names) command += " '" + name + "'";
        if (std::system(command.c_str()) != 0) return false;
        out = {folder + "/ca.pem", folder + "/" + server + ".pem", folder + "/" + server + ".key"};
        return true;
    }
};
