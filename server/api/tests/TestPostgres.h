// The PostgreSQL leg of the API tests: one throwaway cluster (tools/throwaway_postgres.sh) and a
// fresh schema per test server, so tests never see each other's rows. Under ctest the cluster is
// started once for every test process by a fixture and named by LANEFALL_TEST_POSTGRES (its state
// folder); a test binary run by hand starts its own on first use and stops it at exit.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>

namespace Quillmoor::Lanefall::Api::Testing {

class TestPostgres {
public:
    // Whether the PostgreSQL server programs are installed; without them the PostgreSQL instances
    // of the tests are not made, and this says so loudly once.
    static bool Installed() {
        static const bool installed = [] {
            const bool found = std::system((Script() + " probe").c_str()) == 0;
            if (!found)
                std::cerr << "\n*** PostgreSQL server binaries not found: the API tests run on SQLite only."
                             " Install postgresql (tools/dev.sh setup) to test the PostgreSQL leg. ***\n\n";
            return found;
        }();
        return installed;
    }

    static TestPostgres& Shared() {
        static TestPostgres cluster;
        return cluster;
    }

    // A new, empty schema; the URL that makes it the search path of every connection.
    std::string NewSchema(std::string& schema) {
        std::random_device random;
        schema = "t" + std::to_string(random()) + "_" + std::to_string(random());
        soci::session sql(soci::postgresql, url_);
        sql << "CREATE SCHEMA " + schema;
        return url_ + (url_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    }

    void DropSchema(const std::string& schema) {
        soci::session sql(soci::postgresql, url_);
        sql << "DROP SCHEMA " + schema + " CASCADE";
    }

    // The cluster's own database, for tests that need a connection of their own.
    const std::string& url() const { return url_; }

    ~TestPostgres() {
        if (!ownState_.empty()) {
            std::system((Script() + " stop '" + ownState_.string() + "'").c_str());
            std::filesystem::remove_all(ownState_);
        }
    }

private:
    TestPostgres() {
        std::filesystem::path state;
        if (const char* shared = std::getenv("LANEFALL_TEST_POSTGRES"); shared && *shared) {
            state = shared;
        } else {
            std::random_device random;
            ownState_ = std::filesystem::temp_directory_path() / ("lanefall-api-test-pg-" + std::to_string(random()));
            // --owner: a test binary that is killed still leaves no cluster behind.
            const std::string start = Script() + " start '" + ownState_.string() + "' --fast --owner " +
                                      std::to_string(::getpid()) + " > /dev/null";
            if (std::system(start.c_str()) != 0)
                throw std::runtime_error("the throwaway PostgreSQL cluster did not start");
            state = ownState_;
        }
        std::ifstream in(state / "url");
        std::getline(in, url_);
        if (url_.empty())
            throw std::runtime_error("no PostgreSQL cluster in " + state.string() +
                                     " (its start failed: see the api_postgres_start test)");
        // A parameter, so that SOCI does not take the URL for a bare database name.
        url_ += "?application_name=lanefall-api-tests";
    }

    static std::string Script() { return std::string("'") + LANEFALL_THROWAWAY_POSTGRES + "'"; }

    std::string url_;
    std::filesystem::path ownState_;
};

}  // namespace Quillmoor::Lanefall::Api::Testing
