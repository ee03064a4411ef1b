# Debian's pyftpdlib on 127.0.0.1 for the client's tests: one user, a root folder and
# a login folder of its own; prints the control port once it listens.
# usage: pyftpd_server.py ROOT USER PASSWORD [HOME]
# KAL_READ_LIMIT=N: uploads arrive at N bytes a second
import logging
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer

config_logging(level=logging.WARNING)


def free_ports(count):
    socks = []
    for _ in range(count):
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        socks.append(s)
    ports = [s.getsockname()[1] for s in socks]
    for s in socks:
        s.close()
    return ports


root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")


class Handler(FTPHandler):
    pass


Handler.authorizer = authorizer
Handler.passive_ports = free_ports(int(os.environ.get("KAL_PASSIVE_PORTS", "20")))
Handler.banner = "kalvenna test server"
Handler.auth_failed_timeout = 0
if "KAL_READ_LIMIT" in os.environ:
    # Uploads at a set speed in bytes a second, so that a test can act during one.
    from pyftpdlib.handlers import ThrottledDTPHandler

    class Throttled(ThrottledDTPHandler):
        pass

    Throttled.read_limit = int(os.environ["KAL_READ_LIMIT"])
    Handler.dtp_handler = Throttled
if len(sys.argv) > 4:
    # The login folder below the root, as hosts that start users in their web folder.
    home = sys.argv[4]

    def on_login(self, username):
        self.fs.chdir(self.fs.ftp2fs(home))

    Handler.on_login = on_login

server = FTPServer(("127.0.0.1", 0), Handler)
server.max_cons = 64
print(server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.2)
