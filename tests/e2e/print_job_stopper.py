"""Stands between plotgraph and a private cupsd on a socket of its own and
passes every byte on, both ways. Once the file ARMED exists, the first request
that hands the print server a job (IPP Print-Job or Create-Job) sends the
server the signal ARMED names (STOP or KILL) before the request reaches it, and
ARMED is removed: the job then waits on a server that does not answer, or loses
it, from exactly the moment the program hands it over, whatever the program
asked the server before.

Usage: print_job_stopper.py LISTEN_SOCKET SERVER_SOCKET SERVER_PID ARMED
"""

import asyncio
import os
import signal
import sys

JOB_OPERATIONS = {0x0002, 0x0005}  # Print-Job, Create-Job


def operation_of(request):
    """The IPP operation of an HTTP request whose start is in request, or None
    while its headers and the first bytes of its body are not all there."""
    end = request.find(b"\r\n\r\n")
    if end < 0:
        return None
    body = request[end + 4:]
    if b"transfer-encoding: chunked" in request[:end].lower():
        line_end = body.find(b"\r\n")
        if line_end < 0:
            return None
        body = body[line_end + 2:]
    if len(body) < 4:
        return None
    return int.from_bytes(body[2:4], "big")


async def main(listen, server, server_pid, armed):
    def look_at(request):
        """Signals the server before a job reaches it, once armed; returns
        whether the request's operation is known."""
        operation = operation_of(request)
        if operation in JOB_OPERATIONS and os.path.exists(armed):
            with open(armed) as named:
                sent = signal.Signals["SIG" + named.read().strip()]
            os.kill(server_pid, sent)
            os.remove(armed)
        return operation is not None

    async def forward(reader, writer, watch):
        # The start of the request being looked at; None between requests.
        start = None
        try:
            while data := await reader.read(65536):
                if watch:
                    # A client writes each request's headers in one piece.
                    if data.startswith((b"POST ", b"GET ", b"PUT ")):
                        start = b""
                    if start is not None:
                        start += data
                        if look_at(start):
                            start = None
                writer.write(data)
                await writer.drain()
        except (ConnectionError, OSError):
            pass
        finally:
            writer.close()

    async def serve(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_unix_connection(server)
        except OSError:
            client_writer.close()
            return
        await asyncio.gather(forward(client_reader, server_writer, True),
                             forward(server_reader, client_writer, False))

    proxy = await asyncio.start_unix_server(serve, path=listen)
    async with proxy:
        await proxy.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    listen, server, pid, armed = sys.argv[1:]
    asyncio.run(main(listen, server, int(pid), armed))
