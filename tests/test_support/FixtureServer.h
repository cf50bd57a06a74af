#pragma once
// An HTTP server on 127.0.0.1 with an ephemeral port, for tests that talk to a server.
// It records every request and answers with the handler the test installs (by default
// 404). Given a certificate and its key (PEM files) it answers https only. Link the
// target fixture_server.
//
//   FixtureServer server;
//   server.setHandler([](const FixtureServer::Request& r, httplib::Response& res) {
//       res.set_content("{}", "application/json");
//   });
//   ... "http://" + server.hostAndPort() + "/api.php" ...
//   server.requests();   // what arrived, in order

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FixtureServer {
public:
    struct Request {
        std::string method;  // "GET", "POST"
        std::string path;
        std::multimap<std::string, std::string> query;  // decoded query parameters
        std::multimap<std::string, std::string> form;   // decoded form fields of a form body
        std::string target;                              // the request target as sent, undecoded
        std::string body;
        httplib::Headers headers;

        std::string queryValue(const std::string& key) const {
            auto it = query.find(key);
            return it == query.end() ? std::string() : it->second;
        }
        bool hasQuery(const std::string& key) const { return query.count(key) != 0; }
        std::string formValue(const std::string& key) const {
            auto it = form.find(key);
            return it == form.end() ? std::string() : it->second;
        }
    };
    using Handler = std::function<void(const Request&, httplib::Response&)>;

    FixtureServer() : server_(std::make_unique<httplib::Server>()) { start(0); }
    // https only, on the given port (0: any free one).
    FixtureServer(const std::string& certificateFile, const std::string& privateKeyFile, int port = 0)
        : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), privateKeyFile.c_str())),
          secure_(true) {
        if (server_->is_valid()) start(port);
    }
    ~FixtureServer() { stop(); }
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    bool isRunning() const { return port_ > 0 && !stopped_; }
    int port() const { return port_; }
    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return (secure_ ? "https://" : "http://") + hostAndPort() + path; }

    // Stops answering: later connections are refused. Handlers waiting in wait() return.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
        }
        wake_.notify_all();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    void setHandler(Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        handler_ = std::move(handler);
    }

    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    size_t requestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }
    // Waits (real time, bounded) until at least `count` requests arrived.
    bool waitForRequests(size_t count, double seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return requests_.size() >= count; });
    }

    // For slow handlers: sleeps up to the time, returning early when the server stops.
    void wait(double seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopped_; });
    }

private:
    void start(int port) {
        auto route = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
        server_->Get(".*", route);
        server_->Post(".*", route);
        // One request per connection: stopping never waits for idle kept-alive connections.
        server_->set_keep_alive_max_count(1);
        port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1) : server_->bind_to_any_port("127.0.0.1");
        if (port_ > 0) {
            thread_ = std::thread([this] { server_->listen_after_bind(); });
            // stop() only reaches a server whose loop runs.
            for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.body = req.body;
        r.headers = req.headers;
        for (const auto& [k, v] : req.params) r.query.emplace(k, v);
        if (req.method == "POST" && req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
            httplib::Params form;
            httplib::detail::parse_query_text(req.body, form);
            for (const auto& [k, v] : form) r.form.emplace(k, v);
            // The server library merges form fields into the parameters; keep the query alone.
            for (const auto& [k, v] : form) {
                auto range = r.query.equal_range(k);
                for (auto it = range.first; it != range.second; ++it)
                    if (it->second == v) {
                        r.query.erase(it);
                        break;
                    }
            }
        }
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(r);
            handler = handler_;
        }
        arrived_.notify_all();
        if (handler) handler(r, res);
        else res.status = 404;
    }

    std::unique_ptr<httplib::Server> server_;
    bool secure_ = false;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable wake_;
    bool stopped_ = false;
    Handler handler_;
    std::vector<Request> requests_;
};
